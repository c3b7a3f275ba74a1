host.registerRoot('quorvale', function (params) {
  console.log(params.rootTag);
});
